#pragma once
// Opening a picture of any supported kind (PNG, BMP, JPEG) with the format chosen by content
// first and by name second, and the open-picture dialog. Each opener shows its own message on
// failure.
#include <string>

#include "imaging/MBytes.h"
#include "imaging/MImage.h"

class CommandTarget;

// PNG by signature, else BMP by name and "BM", else JPEG by name; anything else gets the
// unsupported-file message with the path as caption. A picture beyond the size limit
// (PictureSizeLimit.h) gets the picture-size message from its header, before it is decoded. 0, or
// -1 after a message.
int OpenPicture(CommandTarget* owner, const std::string& path, MImage& image);

// As OpenPicture, also filling `mask` (width * height bytes, bottom row first): a PNG's alpha, or
// 255 everywhere for pictures without alpha. After a failure the mask is empty.
int OpenPictureWithMask(CommandTarget* owner, const std::string& path, MImage& image, MBytes& mask);

// Lets the user choose a picture (the dialog starts at `folder` with the image's path as the
// name) and opens it. When it opens, the image's path becomes the chosen path and `folder` the
// folder it was chosen in. -1 when the dialog was cancelled; 0 otherwise, even when the chosen
// file could not be opened (its opener has then shown the message).
int ChoosePicture(CommandTarget* owner, MImage& image, const std::string& title,
                  std::string& folder);
