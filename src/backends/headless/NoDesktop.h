#pragma once
// The desktop services of a process that has no desktop to talk to: no wallpaper can be set or
// read, no association made, no tool run.
#include "platform/Platform.h"

class NoDesktop : public WallpaperService, public FileAssociationService, public CommandRunner {
public:
    DesktopServices Services() { return {this, this, this}; }

    WallpaperStatus SetTiledWallpaper(const std::string&) override
    {
        return WallpaperStatus::NoDesktop;
    }
    std::optional<std::string> CurrentWallpaperPath() override { return std::nullopt; }
    std::string FailureReason() const override
    {
        return "このプログラムは壁紙を表示するデスクトップにつながっていません。";
    }
    AssociationStep Associate(DocumentKind) override { return AssociationStep::Opener; }
    RemovalResult Unassociate(DocumentKind) override { return RemovalResult::NothingThere; }
    CommandResult Run(const std::vector<std::string>&) override { return {}; }
    bool Exists(const std::string&) override { return false; }
};
