#pragma once
// Fatal errors: every failed check ends the program through ErrorManager::error.

#include "core/Format.h"
#include "core/UString.h"

class ErrorManager {
 public:
  // Formats the message, reports it and ends the process with status -1. Never returns.
  template <class... A>
  [[noreturn]] static void error(const UString& format, const A&... args) {
    const std::array<FormatArg, sizeof...(A)> list{FormatArg(args)...};
    verror(format, FormatArgs{list.data(), list.size()});
  }
  [[noreturn]] static void verror(const UString& format, FormatArgs args);

  // The two check forms: a failed statement, and a fatal message.
  [[noreturn]] static void failedStatement(const char* statement, const char* prettyFunction,
                                           const char* file, int line);
  [[noreturn]] static void fatalMessage(const UString& message, const char* prettyFunction,
                                        const char* file, int line);
};

// "Class::method" from the compiler's full signature of the enclosing function.
UString qualifiedFunctionName(const char* prettyFunction);

#define QEL_FUNCTION __PRETTY_FUNCTION__

// Fatal when the statement is false: "Assertion failed." with the statement.
#define QEL_ASSERT(statement)                                                    \
  do {                                                                           \
    if (!(statement)) [[unlikely]]                                               \
      ::ErrorManager::failedStatement(#statement, QEL_FUNCTION, __FILE__, __LINE__); \
  } while (0)

// Fatal with a formatted message.
#define QEL_FATAL(...) \
  ::ErrorManager::fatalMessage(::formatString(__VA_ARGS__), QEL_FUNCTION, __FILE__, __LINE__)

#define QEL_SHOULD_NOT_BE_HERE() QEL_FATAL(u"Should not be here.")
