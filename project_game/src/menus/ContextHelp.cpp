/*
 * Sets up two link buttons and BACK, and works out the address behind the online one. That address
 * passes from the user configuration through a check to onlineHelpLink, which appends the page's
 * path.
 */
#include "menus/ContextHelp.h"

#include "base/Logger.h"
#include "base/StringUtils.h"
#include "base/SystemUtils.h"
#include "engine/Qel.h"
#include "file/MemoryIniFile.h"
#include "menus/CloseButton.h"
#include "menus/HelpButton.h"
#include "plat/System.h"

namespace {

// Plain http or https, with no blank or control character anywhere.
bool isSafeWebAddress(const UString& address) {
  const bool bScheme = address.rfind(u"http://", 0) == 0 || address.rfind(u"https://", 0) == 0;
  if (!bScheme) return false;
  for (char16_t c : address)
    if (c <= 0x20 || c == 0x7F) return false;
  return true;
}

} // namespace

ContextHelp::ContextHelp() : ContextMenuPage(u"HELPTITLE") {
  documentationButton = new HelpButton(V3(0.0f, float(itemSpacing), 0.0f), text(u"DOCUMENTATION"),
                                       text(u"DOCUMENTATIONHINT"));
  // The name is appended without a separator, so the program folder's string has to end in one.
  documentationButton->link = getProgramFolder() + DOCUMENT_NAME;
  // Nothing to open: the button would only end the program.
  if (!plat::fileReadable(toUtf8(documentationButton->link))) documentationButton->bDisabled = true;
  addItem(documentationButton);

  onlineHelpButton = new HelpButton(V3(0.0f, 0.0f, 0.0f), text(u"ONLINEHELP"), text(u"ONLINEHELPHINT"));
  onlineHelpButton->link = onlineHelpLink();
  addItem(onlineHelpButton);

  backButton = addBackButton();
}

ContextHelp::~ContextHelp() = default;

UString ContextHelp::onlineHelpLink() { return webServiceAddress() + ONLINE_HELP_PATH; }

UString ContextHelp::webServiceAddress() {
  UString service = DEFAULT_WEB_SERVICE;
  // The default stays in place without a user configuration, and is also handed to readString as
  // its fallback.
  if (MemoryIniFile* config = qel->pUserConfig) service = config->readString(u"QelNetwork", u"webService", service);
  if (!isSafeWebAddress(service)) {
    // The setting's own text is not logged: it may hold control characters.
    QEL_LOG(u"The webService setting is no plain http or https address; using '%s'.", DEFAULT_WEB_SERVICE);
    service = DEFAULT_WEB_SERVICE;
  }
  return service;
}
