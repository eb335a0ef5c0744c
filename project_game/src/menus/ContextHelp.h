#pragma once
// The help screen: the documentation beside the program and the online help
// page, each opened by the system after the program has ended, and BACK.
// "Documentation" is disabled when the program folder holds no readme.htm.

#include "base/UString.h"
#include "menus/ContextMenuPage.h"

class CloseButton;
class HelpButton;

class ContextHelp : public ContextMenuPage {
 public:
  ContextHelp();
  ~ContextHelp() override;

  // The online help page: the webService setting of [QelNetwork] in the user
  // configuration (an address that is not plain http or https, or holds a
  // blank or a control character, is logged and replaced by the default)
  // followed by "/zk5/onlinehelp.php".
  static UString onlineHelpLink();
  // The webService setting alone, checked as above.
  static UString webServiceAddress();

  static constexpr const char16_t* DEFAULT_WEB_SERVICE = u"http://127.0.0.1:23017";
  static constexpr const char16_t* ONLINE_HELP_PATH = u"/zk5/onlinehelp.php";
  static constexpr const char16_t* DOCUMENT_NAME = u"readme.htm";

  HelpButton* documentationButton = nullptr;
  HelpButton* onlineHelpButton = nullptr;
  CloseButton* backButton = nullptr;
};
