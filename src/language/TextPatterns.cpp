/*
 * Holds the fixed catalogue of message patterns and recovers the run-time parts of a text built
 * from one of them. MatchTextPattern cuts a pattern at each "%s" into literal pieces. It then
 * checks the text's head and tail against the outer pieces and finds each middle piece from left
 * to right, so every named part keeps at least one byte.
 */
#include "language/TextPatterns.h"

#include <array>

std::span<const std::string_view> TextPatterns()
{
    static constexpr std::array<std::string_view, 40> kPatterns = {
        // The programs' own texts.
        "%sの変異種が発生しました。保存しますか？",
        "書き込みに失敗しました（エラー番号 %s）。",
        "%s を実行できません（インストールされていないようです）。",
        "%s が途中で止まりました（時間切れか異常終了）。",
        "%s が終了コード %s で終わりました。",
        "%s は %s～%s までの値にして下さい。",
        "(%s～%s)",
        "壁紙未設定: %s",
        "関連付けに失敗しました。%s",
        "関連付け解除に失敗しました。%s",
        "%s のデスクトップが動いていません。",
        "%s が動いていません。",
        "画面の大きさの壁紙 %s を書けませんでした。",
        "%s を画面に並べる画像として読めませんでした。",
        "X ディスプレイ %s に接続できませんでした。",
        "画面 %s に接続できません。",
        "%s は知らないオプションです。",
        "壁紙のファイルを %s の隣の wallpaper フォルダに作れませんでした。",
        "壁紙を描くプログラムが動いているか確かめられませんでした。\n%s",
        "xfdesktop の設定 %s が新しい壁紙になっていません: %s",
        "%s の設定 %s %s が新しい壁紙になっていません: %s",
        "plasmashell のデスクトップが新しい壁紙になっていません: %s",
        "%s が新しい壁紙を表示していません（画面の %s 点のうち %s 点が違います）。",
        "%s に壁紙のモードを書けませんでした。",
        "セッションの D-Bus（%s）に接続できませんでした: %s",
        "X ディスプレイ %s は Wayland のコンポジターの Xwayland で、そのルートウインドウは画面に映"
        "りません。壁紙を設定できるデスクトップ（GNOME、KDE Plasma、sway）が見つかりませんでした。",
        "Wayland のデスクトップ %s には、プログラムから壁紙を設定する方法がありません（設定できるの"
        "は GNOME、KDE Plasma、sway です）。",
        // The command-line tool's usage errors and failures. A pattern is tried in this order,
        // so a longer one goes before a shorter one that would match the same text.
        "unknown command '%s'",
        "unknown option '%s'",
        "option '%s' given twice",
        "option '%s' takes no value",
        "option '%s' needs a value",
        "option '%s' needs a whole number from %s to %s, not '%s'",
        "Try 'sylvoseer-cli %s --help'.",
        "--at needs X,Y (two whole numbers), not '%s'",
        "a %s file is not a picture (export makes pictures of canvas files)",
        "the output name must end in .bmp, .png, .jpg or .jpeg: %s",
        "the output name must end in .png, .jpg, .jpeg or .bmp: %s",
        "not written: a frame could not be encoded: %s",
        "not written: %s",
    };
    // The array is static, so the returned span stays valid for the whole run.
    return kPatterns;
}

std::optional<std::vector<std::string>> MatchTextPattern(std::string_view pattern,
                                                         std::string_view text)
{
    std::vector<std::string_view> pieces;
    for (std::size_t start = 0;;) {
        const std::size_t mark = pattern.find("%s", start);
        // When no "%s" remains, the count wraps to a huge value and substr takes the rest, so n
        // marks give n+1 pieces.
        pieces.push_back(pattern.substr(start, mark - start));
        if (mark == std::string_view::npos) {
            break;
        }
        start = mark + 2;
    }
    if (!text.starts_with(pieces.front()) || !text.ends_with(pieces.back()) ||
        text.size() < pieces.front().size() + pieces.back().size()) {
        return std::nullopt;
    }
    std::vector<std::string> named;
    std::size_t at = pieces.front().size();
    const std::size_t end = text.size() - pieces.back().size();
    for (std::size_t i = 1; i + 1 < pieces.size(); ++i) {
        // Searching from at+1 leaves the part before at least one byte, and the earliest match
        // wins: "%s: %s" against "a: b: c" gives "a" and "b: c".
        const std::size_t found = text.find(pieces[i], at + 1);
        // A middle piece that reaches into the tail piece does not count as a match.
        if (found == std::string_view::npos || found + pieces[i].size() > end) {
            return std::nullopt;
        }
        named.emplace_back(text.substr(at, found - at));
        at = found + pieces[i].size();
    }
    // The last part must also be non-empty.
    if (at >= end) {
        return std::nullopt;
    }
    named.emplace_back(text.substr(at, end - at));
    return named;
}
