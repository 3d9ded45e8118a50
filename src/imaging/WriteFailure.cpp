/*
 * Turns an errno into a Japanese sentence, with related codes sharing one sentence. The two
 * wrappers add a reason only for a non-zero error.
 */
#include "imaging/WriteFailure.h"

#include <cerrno>
#include <cstring>

std::string WriteFailureReason(int error)
{
    switch (error) {
        case ENOSPC:
        case EDQUOT:
            return "ディスクの空き容量が足りません。";
        case EACCES:
        case EPERM:
            return "書き込む権限がありません。";
        case EROFS:
            return "読み取り専用の場所には書き込めません。";
        case ENOENT:
        case ENOTDIR:
            return "保存先のフォルダがありません。";
        case EISDIR:
            return "同じ名前のフォルダがあります。";
        case EFBIG:
            return "ファイルが大きすぎます。";
        case ENAMETOOLONG:
            return "ファイル名が長すぎます。";
        case EIO:
            return "ディスクの読み書きでエラーが起きました。";
        default:
            // Codes without a sentence of their own still show their number.
            return "書き込みに失敗しました（エラー番号 " + std::to_string(error) + "）。";
    }
}

std::string WithWriteFailureReason(const std::string& message, int error)
{
    // An error of 0 means no cause was recorded, so no reason line is added.
    return error == 0 ? message : message + "\n" + WriteFailureReason(error);
}

std::string WithSystemReason(const std::string& text, int error)
{
    return error == 0 ? text : text + ": " + std::strerror(error);
}
