/*
 * Picks the catalogue from the locale variables: the messages locale decides whether translation
 * applies at all. LANGUAGE, or else that locale, then gives the candidates in order. Each
 * candidate is tried as territory, then as bare language.
 */
#include "language/LanguageChoice.h"

#include <cstdlib>
#include <vector>

namespace {

std::string Variable(const char* name)
{
    const char* value = std::getenv(name);
    return value == nullptr ? std::string() : std::string(value);
}

std::vector<std::string> SplitList(const std::string& list)
{
    std::vector<std::string> names;
    std::size_t start = 0;
    // Using <= takes the piece after the last colon, and empty pieces are skipped: "fr::de:" gives
    // fr, de.
    while (start <= list.size()) {
        const std::size_t end = std::min(list.find(':', start), list.size());
        if (end > start) {
            names.push_back(list.substr(start, end - start));
        }
        start = end + 1;
    }
    return names;
}

// "ja_JP.UTF-8@euro" -> "ja_JP": the codeset and the modifier say nothing of the language.
std::string WithoutCodeset(const std::string& name)
{
    return name.substr(0, name.find_first_of(".@"));
}

bool IsPortableLocale(const std::string& name)
{
    const std::string bare = WithoutCodeset(name);
    return bare == "C" || bare == "POSIX";
}

}  // namespace

LocaleVariables LocaleVariables::FromEnvironment()
{
    return {Variable("LANGUAGE"), Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG")};
}

std::string ChooseLanguage(const LocaleVariables& locale,
                           const std::function<bool(const std::string&)>& hasCatalogue)
{
    // The first non-empty of LC_ALL, LC_MESSAGES and LANG wins.
    const std::string& messages = !locale.all.empty()        ? locale.all
                                  : !locale.messages.empty() ? locale.messages
                                                             : locale.lang;
    // No locale, or C or POSIX, means English even when LANGUAGE lists other names.
    if (messages.empty() || IsPortableLocale(messages)) {
        return kFallbackLanguage;
    }
    const std::vector<std::string> wanted =
        locale.language.empty() ? std::vector<std::string>{messages} : SplitList(locale.language);
    for (const std::string& name : wanted) {
        const std::string territory = WithoutCodeset(name);
        const std::string language = territory.substr(0, territory.find('_'));
        // Japanese is the source text and needs no catalogue, so it wins before any catalogue
        // check.
        if (language == kSourceLanguage) {
            return kSourceLanguage;
        }
        // "en_GB.UTF-8" tries "en_GB", then "en". A bare "en" tries "en" twice.
        for (const std::string& candidate : {territory, language}) {
            if (!candidate.empty() && hasCatalogue(candidate)) {
                return candidate;
            }
        }
    }
    // No candidate had an installed catalogue.
    return kFallbackLanguage;
}
