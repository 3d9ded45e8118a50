#pragma once
// The command numbers of the program's windows, as the menu resource and the buttons carry them.
enum Command : int {
    kCmdWallpaper = 40005,       // compose the canvas and make it the wallpaper
    kCmdNewCanvas = 40006,       // dialog 101
    kCmdCanvasSettings = 40007,  // dialog 102
    kCmdNewTree = 40008,
    kCmdSaveTree = 40009,
    kCmdPlantTree = 40010,  // open a tree file into the current tree
    kCmdSaveCanvas = 40011,
    kCmdClose = 40012,
    kCmdMinimize = 40013,
    kCmdSaveCanvasAs = 40014,
    kCmdOpenCanvas = 40015,
    kCmdMapPlant = 40016,
    kCmdMapCancel = 40017,    // the map view was closed
    kCmdGrowthTimer = 40018,  // the growth timer's identifier
    kCmdAppSettings = 40019,  // dialog 112
    kCmdChangeSkin = 40020,
    kCmdTrayClick = 40021,  // names a number only
    kCmdShowWindow = 40022,
    kCmdVersion = 40024,          // dialog 110
    kCmdTransparency = 40029,     // dialog 127
    kCmdMapView = 40030,          // dialog 103, the map view
    kCmdTreeFeatures = 40031,     // dialog 111
    kCmdAppOptions = 40032,       // dialog 104
    kCmdExecute = 40004,          // names a number only
    kCmdIntervalUpdate = 41004,   // growth tick of 200 steps
    kCmdDailyUpdate = 41005,      // growth tick of 300 steps
    kCmdStopGrowthTimer = 41006,  // around the save prompt of a mutant tree
    kCmdStartGrowthTimer = 41007,
};
