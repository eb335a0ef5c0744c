#include "engine/Console.h"

#include "base/Logger.h"

void Console::printLine(const UString& text) {
  lines.push_back(text);
  if (Logger* logger = Logger::current()) logger->log(u"%s(): %s", u"Console::print", formatString(u"> %s", text));
}
