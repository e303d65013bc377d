// The operation codes: the number after "t=" in a command line. The catalogue of what each
// code does is engine/operations/catalogue.cpp.
#pragma once

#include <string>

namespace zelu {

enum class OperationCode : int {
  kCompress = 1,
  kConvert = 2,
  kRotate = 3,
  kAddText = 4,
  kWatermark = 5,
  kSizeLimit = 7,
  kAutoCrop = 8,
  kAutoSharpen = 31,
  kDenoise = 32,
  kDefog = 33,
  kUnderExposure = 34,
  kOverExposure = 35,
  kVintage = 36,
  kBlackWhite = 37,
  kNegative = 38,
  kFillLight = 51,
  kBrighten = 52,
  kDarken = 53,
  kAutoLevels = 54,
  kColourEqualize = 55,
  kWhiteBalance = 56,
  kAutoContrast = 57,
  kShopCompress = 101,  // the compress of the online-shop form
};

// "t=N", the start of every command line of the code.
inline std::string CommandStart(OperationCode code) {
  return "t=" + std::to_string(static_cast<int>(code));
}

}  // namespace zelu
