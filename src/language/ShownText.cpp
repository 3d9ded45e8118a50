#include "language/ShownText.h"

#include <libintl.h>
#include <locale.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

#include "language/LanguageChoice.h"
#include "language/TextPatterns.h"

namespace {

std::string& Chosen()
{
    static std::string language = kSourceLanguage;
    return language;
}

// Until a language is chosen no catalogue is read: every text is shown as written.
bool& CatalogueBound()
{
    static bool bound = false;
    return bound;
}

// gettext ignores LANGUAGE, and so every catalogue, while the messages locale is "C", which it
// is whenever the user's locale is not installed. The lookups therefore run under a locale of
// their own whose messages part is never "C", and LANGUAGE names the catalogue.
locale_t LookupLocale()
{
    static const locale_t locale = newlocale(LC_MESSAGES_MASK, "C.UTF-8", nullptr);
    return locale;
}

std::filesystem::path CatalogueFolder()
{
    std::error_code error;
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    return (executable.parent_path().parent_path() / "share" / "locale").lexically_normal();
}

std::optional<std::string> Lookup(const std::string& text)
{
    if (text.empty() || !CatalogueBound()) {
        return std::nullopt;
    }
    const locale_t previous = LookupLocale() != nullptr ? uselocale(LookupLocale()) : nullptr;
    const char* found = dgettext(kTextDomain, text.c_str());
    if (previous != nullptr) {
        uselocale(previous);
    }
    if (found == text.c_str() || text == found) {
        return std::nullopt;
    }
    return std::string(found);
}

// The named parts go in as the catalogue has them (a form's label), otherwise unchanged.
std::string Fill(const std::string& translation, const std::vector<std::string>& named)
{
    std::string filled;
    std::size_t next = 0;
    for (std::size_t i = 0; i < translation.size(); ++i) {
        if (translation.compare(i, 2, "%s") == 0 && next < named.size()) {
            filled += Lookup(named[next]).value_or(named[next]);
            ++next;
            ++i;
        } else {
            filled += translation[i];
        }
    }
    return filled;
}

std::string ShownLine(const std::string& line)
{
    if (auto found = Lookup(line)) {
        return *found;
    }
    for (const std::string_view pattern : TextPatterns()) {
        if (auto named = MatchTextPattern(pattern, line)) {
            if (auto translation = Lookup(std::string(pattern))) {
                return Fill(*translation, *named);
            }
        }
    }
    return line;
}

}  // namespace

void UseLocaleLanguage()
{
    const std::filesystem::path folder = CatalogueFolder();
    UseLanguage(ChooseLanguage(LocaleVariables::FromEnvironment(), [&](const std::string& name) {
        std::error_code error;
        return std::filesystem::exists(
            folder / name / "LC_MESSAGES" / (std::string(kTextDomain) + ".mo"), error);
    }));
}

void UseLanguage(const std::string& language)
{
    Chosen() = language;
    setenv("LANGUAGE", language.c_str(), 1);
    bindtextdomain(kTextDomain, CatalogueFolder().c_str());
    bind_textdomain_codeset(kTextDomain, "UTF-8");
    // Setting the domain is gettext's signal to forget the translations it looked up before.
    textdomain(kTextDomain);
    CatalogueBound() = true;
}

const std::string& ShownLanguage()
{
    return Chosen();
}

std::string ShownText(std::string_view text)
{
    const std::string whole(text);
    if (auto found = Lookup(whole)) {
        return *found;
    }
    if (whole.find('\n') == std::string::npos) {
        return ShownLine(whole);
    }
    std::string shown;
    std::size_t start = 0;
    for (;;) {
        const std::size_t end = whole.find('\n', start);
        shown += ShownLine(whole.substr(start, end - start));
        if (end == std::string::npos) {
            return shown;
        }
        shown += '\n';
        start = end + 1;
    }
}

std::string ShownTextIn(std::string_view context, std::string_view text)
{
    if (!context.empty()) {
        // gettext keeps an entry of a context under the context, EOT, the text.
        const std::string key = std::string(context) + '\004' + std::string(text);
        if (auto found = Lookup(key)) {
            return *found;
        }
    }
    return ShownText(text);
}

std::string ShownTextAbout(std::string_view text, const std::string& file)
{
    return file.empty() ? ShownText(text) : ShownText(text) + '\n' + file;
}
