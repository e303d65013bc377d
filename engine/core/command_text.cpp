/*
 * Breaks scheme text into command lines, command lines into items, and item values into numbers.
 * ScanItems does the splitting for both levels: SplitItems keeps only the item texts, while
 * SplitSchemeText uses their positions to edit the text and to tell quoted parts from the rest.
 * Number reading rests on ToInt, which throws CommandValueError; ToIntOr turns that into a
 * fallback.
 */
#include "engine/core/command_text.h"

#include <algorithm>
#include <limits>

#include "engine/core/text_util.h"
#include "engine/core/translate.h"

namespace zelu {

namespace {

// Control characters count as blanks like the space does; NUL does not, since ScanItems cuts the
// line there.
bool IsBlank(char c) {
  const auto u = static_cast<unsigned char>(c);
  return u >= 1 && u <= 32;
}

// Where one item lies in the line, and its text with quotes undone.
struct ItemSpan {
  std::size_t begin;
  std::size_t end;
  std::string text;
};

// Items are parted by blanks or by one comma with blanks around it. The line a b,"c ""d""", gives
// four items: a, b, c "d" and an empty one.
std::vector<ItemSpan> ScanItems(std::string_view line) {
  // A NUL ends the line, as it ends a C string.
  line = line.substr(0, line.find('\0'));
  std::vector<ItemSpan> spans;
  std::size_t pos = 0;
  const std::size_t n = line.size();
  while (pos < n && IsBlank(line[pos])) ++pos;
  while (pos < n) {
    ItemSpan span{pos, pos, {}};
    // A quote is special only as an item's first character; later in an unquoted item it is plain
    // text. An unclosed quote runs to the end of the line.
    if (line[pos] == '"') {
      ++pos;
      while (pos < n) {
        if (line[pos] == '"') {
          if (pos + 1 < n && line[pos + 1] == '"') {
            span.text += '"';
            pos += 2;
            continue;
          }
          ++pos;
          break;
        }
        span.text += line[pos++];
      }
    } else {
      while (pos < n && line[pos] != ',' && !IsBlank(line[pos])) ++pos;
      span.text.assign(line.substr(span.begin, pos - span.begin));
    }
    span.end = pos;
    spans.push_back(std::move(span));
    while (pos < n && IsBlank(line[pos])) ++pos;
    if (pos < n && line[pos] == ',') {
      // A comma as the very last character adds an empty item, which the loop would otherwise
      // never reach.
      if (pos + 1 == n) spans.push_back(ItemSpan{n, n, {}});
      ++pos;
      while (pos < n && IsBlank(line[pos])) ++pos;
    }
  }
  return spans;
}

std::string_view KeyOf(std::string_view item) {
  const std::size_t eq = item.find('=');
  return eq == std::string_view::npos ? std::string_view{} : item.substr(0, eq);
}

// Rewrites "--" to "-~" and "/-" to "/~" in place within [begin, end).
void RewriteMinusSigns(std::string& text, std::size_t begin, std::size_t end) {
  // The rewrite keeps the length, so spans and line ranges found earlier stay valid. It lets a
  // minus sign be told from a '-' used as separator: 5--3 becomes 5-~3, which SplitPacked cuts at
  // '-' into 5 and ~3, and ReadSignedSubValue reads the latter as -3.
  for (std::size_t i = begin; i + 1 < end; ++i) {
    if (text[i] == '-' && text[i + 1] == '-') {
      text[i + 1] = '~';
      // Skips the character just rewritten, so --- becomes -~- and the third '-' can start a pair
      // of its own.
      ++i;
    }
  }
  for (std::size_t i = begin; i + 1 < end; ++i)
    if (text[i] == '/' && text[i + 1] == '-') text[i + 1] = '~';
}

// These values may hold dashes and slashes as ordinary text, so SplitSchemeText leaves such items
// unchanged.
bool HoldsFreeText(const ItemSpan& span) {
  const std::string_view key = KeyOf(span.text);
  return EqualsIgnoringCase(key, "Word") || EqualsIgnoringCase(key, "File");
}

// The lines of text, each as [begin, end); a line ends at CR, LF or CR LF.
std::vector<std::pair<std::size_t, std::size_t>> LineRanges(std::string_view text) {
  std::vector<std::pair<std::size_t, std::size_t>> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.emplace_back(start, i);
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  // Blank lines inside the text yield empty ranges, but a line break at the very end adds none.
  if (start < text.size()) lines.emplace_back(start, text.size());
  return lines;
}

}  // namespace

CommandValueError::CommandValueError(const std::string& text)
    : std::runtime_error(Format(Tr("\"%s\" is not a valid integer value"), text.c_str())) {}

std::vector<std::string> SplitItems(std::string_view line) {
  std::vector<std::string> items;
  for (ItemSpan& span : ScanItems(line)) items.push_back(std::move(span.text));
  return items;
}

void OperationCommand::Parse(std::string_view line) { items_ = SplitItems(line); }

// The first item with the key wins, and its value may itself contain '='. A missing key and an
// empty value both give an empty string.
std::string OperationCommand::Value(std::string_view key) const {
  for (const std::string& item : items_) {
    const std::size_t eq = item.find('=');
    if (eq != std::string::npos && EqualsIgnoringCase(std::string_view(item).substr(0, eq), key))
      return item.substr(eq + 1);
  }
  return {};
}

int OperationCommand::Code() const { return ToIntOr(Value("t"), -1); }

int ToInt(std::string_view text) {
  const std::optional<long long> value = ParseInteger(text);
  // Numbers outside int are refused rather than wrapped: 2147483648 throws.
  if (!value || *value < std::numeric_limits<int>::min() ||
      *value > std::numeric_limits<int>::max())
    throw CommandValueError(std::string(text));
  return static_cast<int>(*value);
}

int ToIntOr(std::string_view text, int fallback) {
  try {
    return ToInt(text);
  } catch (const CommandValueError&) {
    return fallback;
  }
}

int ReadSignedSubValue(std::string_view text) {
  std::string plain(text);
  for (char& c : plain)
    if (c == '~') c = '-';
  return ToInt(plain);
}

std::vector<std::string> SplitPacked(std::string_view value, char separator) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = value.find(separator, start);
    // Empty parts are kept, so n separators give n + 1 parts: with '|', 1||2 gives 1, an empty
    // part and 2, and an empty value gives one empty part.
    parts.emplace_back(value.substr(start, at == std::string_view::npos ? at : at - start));
    if (at == std::string_view::npos) break;
    start = at + 1;
  }
  return parts;
}

std::vector<std::string> SplitSchemeText(std::string_view scheme_text) {
  std::string text(TrimBlanks(scheme_text));
  constexpr std::string_view kSeparator = "$#,";
  std::size_t cut = std::string::npos;
  for (const auto& [line_begin, line_end] : LineRanges(text)) {
    const std::string_view line = std::string_view(text).substr(line_begin, line_end - line_begin);
    // Spans are relative to the line, hence line_begin is added before text is edited. The line
    // view sees those edits, but the separator search is unaffected because $#, holds none of the
    // characters involved.
    const std::vector<ItemSpan> spans = ScanItems(line);
    for (const ItemSpan& span : spans)
      if (!HoldsFreeText(span))
        RewriteMinusSigns(text, line_begin + span.begin, line_begin + span.end);
    for (std::size_t at = line.find(kSeparator);
         cut == std::string::npos && at != std::string::npos; at = line.find(kSeparator, at + 1)) {
      // A separator that overlaps an item starting with a quote is part of that item's text and
      // does not cut.
      const bool in_quotes = std::any_of(spans.begin(), spans.end(), [&](const ItemSpan& span) {
        return span.end > span.begin && line[span.begin] == '"' && at < span.end &&
               at + kSeparator.size() > span.begin;
      });
      if (!in_quotes) cut = line_begin + at;
    }
  }
  // Only the first unquoted separator counts: everything up to and including it is dropped, and
  // without one the whole text is commands.
  const std::string_view rest = cut == std::string::npos
                                    ? std::string_view(text)
                                    : std::string_view(text).substr(cut + kSeparator.size());
  std::vector<std::string> commands;
  for (const auto& [begin, end] : LineRanges(rest))
    commands.emplace_back(rest.substr(begin, end - begin));
  return commands;
}

}  // namespace zelu
