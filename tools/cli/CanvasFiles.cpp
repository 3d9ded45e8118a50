/*
 * Opens a canvas file, hands its stream to the canvas loader or writer, and prints any failure
 * against the path. ComposeCanvasFile chains a read with the canvas's own composition and returns
 * the composed plane.
 */
#include "CanvasFiles.h"

#include <cerrno>
#include <cstring>

#include "CliPlatform.h"
#include "canvas/CanvasFile.h"
#include "canvas/MCanvas.h"
#include "imaging/AtomicFile.h"
#include "imaging/FileHandle.h"

int ReadCanvasFile(const std::string& path, MCanvas& canvas, const CanvasFileOptions& options)
{
    FileHandle file = OpenStream(path, "rb");
    if (!file) {
        // The reason reported is the errno left by the failed open.
        ReportError(path, std::strerror(errno));
        return -1;
    }
    return Load_QOB(nullptr, canvas, file.get(), options);
}

int WriteCanvasFile(const std::string& path, const MCanvas& canvas,
                    const CanvasFileOptions& options)
{
    AtomicFile file(path);
    if (!file.IsOpen()) {
        ReportError(path, "cannot create the file", file.Error());
        return -1;
    }
    // Because of the short-circuit, Commit is reached only after WriteCanvas returns 0.
    if (WriteCanvas(nullptr, canvas, file.Stream(), options) != 0 || !file.Commit()) {
        ReportError(path, "cannot write the file", file.Error());
        return -1;
    }
    return 0;
}

const MImage* ComposeCanvasFile(const Invocation& call, const std::string& path, MCanvas& canvas)
{
    // Set first, so messages raised while loading name this file.
    call.platform.SetSubject(path);
    // A background picture that has gone is reported, and the canvas goes on with its colour.
    if (ReadCanvasFile(path, canvas) != 0) {
        return nullptr;
    }
    if (canvas.canvasExists != 1) {
        ReportError(path, "the canvas file holds no canvas picture");
        return nullptr;
    }
    canvas.ComposeCanvas(canvas.backgroundLayer);
    // The pointer is into `canvas`, so it is valid only while that canvas lives.
    return &canvas.backgroundLayer;
}
