#pragma once
// Test doubles of the desktop services: each records what it was asked and answers as the test
// scripted it beforehand.
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "platform/CommandRunner.h"
#include "platform/FileAssociationService.h"
#include "platform/WallpaperService.h"

// Records every argument list. A run whose list starts with a scripted prefix gets that answer
// (the first match); any other run succeeds with no output. Every program exists unless named in
// `missingPrograms`, and a missing program does not start.
class ScriptedCommandRunner : public CommandRunner {
public:
    CommandResult Run(const std::vector<std::string>& argv) override;
    bool Exists(const std::string& program) override;

    void Answer(std::vector<std::string> prefix, CommandResult result);

    std::vector<std::vector<std::string>> runs;
    std::set<std::string> missingPrograms;

private:
    std::vector<std::pair<std::vector<std::string>, CommandResult>> answers_;
};

class ScriptedWallpaper : public WallpaperService {
public:
    WallpaperStatus SetTiledWallpaper(const std::string& picturePath) override;
    std::optional<std::string> CurrentWallpaperPath() override { return currentPath; }
    std::string FailureReason() const override { return failureReason; }

    std::vector<std::string> setPaths;
    // Runs as the wallpaper is set, before the answer: a test looks at what the program did first.
    std::function<void()> whileSetting;
    WallpaperStatus status = WallpaperStatus::Set;
    std::string failureReason;
    std::optional<std::string> currentPath;
};

class ScriptedAssociations : public FileAssociationService {
public:
    AssociationStep Associate(DocumentKind kind) override;
    RemovalResult Unassociate(DocumentKind kind) override;

    std::vector<DocumentKind> associated;
    std::vector<DocumentKind> unassociated;
    AssociationStep associateAnswer = AssociationStep::None;
    RemovalResult unassociateAnswer = RemovalResult::Removed;
};
