/*
 * Keeps one file name per thread as a stack: each MessageFile pushes its path, and its destruction
 * pops back the one before.
 */
#include "platform/MessageFile.h"

#include <utility>

namespace {

std::string& Named()
{
    thread_local std::string path;
    return path;
}

}  // namespace

MessageFile::MessageFile(std::string path) : previous_(std::exchange(Named(), std::move(path)))
{
}

MessageFile::~MessageFile()
{
    Named() = std::move(previous_);
}

const std::string& MessageFile::Current()
{
    return Named();
}
