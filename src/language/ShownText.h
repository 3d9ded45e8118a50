#pragma once
// The program's texts as the user reads them. The core and the windows produce their texts in
// Japanese, which are the message identifiers of the catalogue (one gettext text domain); the
// services that show a text (message boxes, dialogs, menus, the tool's standard error) pass it
// through ShownText. A text made of a fixed sentence and a name (a file, a program) is found by its
// pattern (TextPatterns.h); a text of several lines is looked up whole, then line by line. A text
// the catalogue lacks is shown as it is.
#include <string>
#include <string_view>

// The gettext text domain of both programs.
inline constexpr const char* kTextDomain = "sylvoseer";

// Chooses the language from the locale (LanguageChoice.h), with the catalogues installed beside
// the executable (<executable folder>/../share/locale, in the build folder as when installed).
// Call once at start-up, before threads; it sets LANGUAGE to the choice, so that gettext and
// programs started later agree.
void UseLocaleLanguage();
// Shows texts in `language` ("ja", "en", ...) from now on (start-up and tests).
void UseLanguage(const std::string& language);
// The language chosen ("ja" until one is chosen).
const std::string& ShownLanguage();

std::string ShownText(std::string_view text);
// A text the program shows in two places that a translation tells apart (two dialogs of the same
// title): the catalogue's entry for `text` in `context` (gettext's message context), else as
// ShownText. An empty context is ShownText.
std::string ShownTextIn(std::string_view context, std::string_view text);
// A message as shown: its text, then the file it is about on a line of its own (when `file` names
// one; the name as it is, never translated).
std::string ShownTextAbout(std::string_view text, const std::string& file);
