#include "operations/convert/convert_command.h"

#include "operations/convert/convert_formats.h"
#include "operations/scheme_text.h"

namespace zelu {

std::string ConvertSchemeText(int format_index) {
  const ConvertFormat* format = ConvertFormatAt(format_index);
  if (!format) return {};
  return JoinSchemeText(format->display, "t=2,Type=" + std::to_string(format_index));
}

int ReadConvertType(const IniFile& ini) { return ini.ReadInteger(kConvertSection, "Type", 1); }

void WriteConvertType(IniFile& ini, int format_index) {
  ini.WriteInteger(kConvertSection, "Type", format_index);
}

}  // namespace zelu
