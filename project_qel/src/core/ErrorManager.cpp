/*
 * Turns a failed check into a report on stderr and ends the process. Both check forms shorten the
 * compiler's signature and the file path, then go through error to verror, which formats the text
 * and exits.
 */
#include "core/ErrorManager.h"

#include <cstdio>
#include <cstdlib>

#include "core/StringUtils.h"

UString qualifiedFunctionName(const char* prettyFunction) {
  // "void ns::Class::method(int) const" -> "ns::Class::method": the name is the
  // last blank-separated token before the parameter list at template depth 0.
  std::string s(prettyFunction);
  int depth = 0;
  size_t paren = std::string::npos;
  // The first pass looks for the parameter list; parentheses inside template arguments are passed
  // over because depth is above 0 there.
  for (size_t k = 0; k < s.size(); ++k) {
    char c = s[k];
    if (c == '<') ++depth;
    else if (c == '>') --depth;
    else if (c == '(' && depth == 0) {
      // Skip "(anonymous namespace)" and "operator()".
      if (s.compare(k, 21, "(anonymous namespace)") == 0) {
        // These 20 and the loop's own increment step over all 21 characters.
        k += 20;
        continue;
      }
      paren = k;
      break;
    }
  }
  // With no parenthesis found, paren is still npos and the whole string is kept.
  std::string head = s.substr(0, paren);
  depth = 0;
  // The last blank outside templates wins: "static void A::f" ends with start at 12, which leaves
  // "A::f".
  size_t start = 0;
  for (size_t k = 0; k < head.size(); ++k) {
    char c = head[k];
    if (c == '<') ++depth;
    else if (c == '>') --depth;
    else if (c == ' ' && depth == 0) start = k + 1;
  }
  std::string name = head.substr(start);
  const std::string anon = "(anonymous namespace)::";
  for (size_t pos; (pos = name.find(anon)) != std::string::npos;) name.erase(pos, anon.size());
  return fromUtf8(name);
}

void ErrorManager::failedStatement(const char* statement, const char* prettyFunction, const char* file,
                                   int line) {
  error(u"Error: %s\n Statement: %s\n Function: %s()\n File: %s\n Line: %d", u"Assertion failed.",
        fromUtf8(statement), qualifiedFunctionName(prettyFunction), fileNameOf(fromUtf8(file)), line);
}

void ErrorManager::fatalMessage(const UString& message, const char* prettyFunction, const char* file,
                                int line) {
  error(u"Error: %s\n Function: %s()\n File: %s\n Line: %d", message, qualifiedFunctionName(prettyFunction),
        fileNameOf(fromUtf8(file)), line);
}

void ErrorManager::verror(const UString& format, FormatArgs args) {
  UString message;
  vformatInto(message, format, args);
  std::fprintf(stderr, "Error\n%s\n", toUtf8(message).c_str());
  // exit still runs static destructors and atexit handlers, but not the destructors of the
  // callers' locals.
  std::exit(-1);
}
