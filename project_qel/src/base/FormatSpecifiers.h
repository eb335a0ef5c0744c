#pragma once
// The printf conversion specifiers of a text, each from its "%" to its
// conversion character, in the grammar of the engine's formatting; "%%" is
// none. Header-only, so that the language table's generator applies the same
// grammar as the loaded table's check.

#include <string_view>
#include <vector>

inline std::vector<std::u16string_view> formatSpecifiersOf(std::u16string_view t) {
  std::vector<std::u16string_view> found;
  for (size_t k = 0; k < t.size(); ++k) {
    if (t[k] != u'%') continue;
    if (k + 1 < t.size() && t[k + 1] == u'%') {
      ++k;
      continue;
    }
    size_t end = k + 1;
    while (end < t.size() && std::u16string_view(u"-+ 0#").find(t[end]) != std::u16string_view::npos) ++end;
    auto skipNumber = [&] {
      if (end < t.size() && t[end] == u'*') {
        ++end;
        return;
      }
      while (end < t.size() && t[end] >= u'0' && t[end] <= u'9') ++end;
    };
    skipNumber();
    if (end < t.size() && t[end] == u'.') {
      ++end;
      skipNumber();
    }
    const std::u16string_view rest = t.substr(end);
    if (rest.starts_with(u"I64") || rest.starts_with(u"I32")) end += 3;
    else if (rest.starts_with(u"ll") || rest.starts_with(u"hh")) end += 2;
    else if (!rest.empty() && std::u16string_view(u"lhLwjzt").find(rest[0]) != std::u16string_view::npos) ++end;
    if (end < t.size()) ++end;  // the conversion character
    found.push_back(t.substr(k, end - k));
    k = end - 1;
  }
  return found;
}
