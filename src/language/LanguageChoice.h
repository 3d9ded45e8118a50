#pragma once
// Which language the texts are shown in, decided from the locale variables as gettext reads them:
// LANGUAGE (a list, ignored under the C locale), then the first of LC_ALL, LC_MESSAGES, LANG.
// The texts are written in Japanese, so a Japanese entry needs no catalogue; C and POSIX, and a
// list with no language the program has, fall back to English.
#include <functional>
#include <string>

struct LocaleVariables {
    std::string language;  // LANGUAGE
    std::string all;       // LC_ALL
    std::string messages;  // LC_MESSAGES
    std::string lang;      // LANG

    static LocaleVariables FromEnvironment();
};

// The language the texts are written in, and the one shown where nothing else fits.
inline constexpr const char* kSourceLanguage = "ja";
inline constexpr const char* kFallbackLanguage = "en";

// The catalogue name to use ("ja", "en", "en_GB", ...); `hasCatalogue` says whether one is
// installed under a name.
std::string ChooseLanguage(const LocaleVariables& locale,
                           const std::function<bool(const std::string&)>& hasCatalogue);
