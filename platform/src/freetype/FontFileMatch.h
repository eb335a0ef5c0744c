#pragma once
// The font file of a face name, chosen through fontconfig.

#include <string>
#include <string_view>

namespace plat {

struct FontFileMatch {
  std::string path;
  int index = 0;  // the face's number in a collection file

  // The file for the face name: "Arial" is Liberation Sans, "Impact" DejaVu
  // Sans Condensed Bold (case does not matter), any other name takes
  // fontconfig's best scalable match for that family in regular weight. False
  // when fontconfig gives no file.
  bool find(std::u16string_view faceName);
};

} // namespace plat
