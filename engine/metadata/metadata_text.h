// The texts metadata values are written as inside templates: real numbers, exposure
// times, exposure programs and the four forms of the EXIF shooting date.
#pragma once

#include <string>
#include <string_view>

namespace zelu {

// Shortest general form with up to 15 significant digits ("2.8", "-0.333333333333333",
// "50"); a value that is not finite reads as 0.
std::string FormatRealNumber(double value);

// "0 秒", "1/250 秒" (the denominator rounded, a half to even) or, beyond one second,
// two decimals ("2.50 秒").
std::string ExposureText(double seconds);

// The name of an EXIF ExposureProgram value; "未知" for values without one.
std::string ExposureProgramName(int program);

// The EXIF date-time text "YYYY:MM:DD HH:MM:SS" in the four forms of the shooting-date
// tokens; an empty text stays empty.
std::string ExifDateChinese(std::string_view date_time);      // 2008年05月01日
std::string ExifDateHyphens(std::string_view date_time);      // 2008-05-01
std::string ExifDateTimeChinese(std::string_view date_time);  // 2008年05月01日12时34分56秒
std::string ExifDateTimeHyphens(std::string_view date_time);  // 2008-05-01 12:34:56

}  // namespace zelu
