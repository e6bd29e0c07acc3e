// The help files of the cross-section masks: the messages and field help of
// "proskein.msk" as the index "proskein.num" (28 characters a topic) and the
// help lines "proskein.hlp" (78 characters a line), and the help pictures of
// the plate masks (the plate section, a flat and an upright plate with a
// hole), written as metafiles.
#pragma once

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "framework/core/help_source.h"

namespace section {

// One help topic: its record in the index is |number|; a picture topic
// names its metafile and the cells of the picture, a text topic its lines.
using HelpTopic = framework::HelpTopic;

// The topics of the cross-section masks in index order.
const std::vector<HelpTopic>& proskein_topics();

// Draws each picture (name, drawing) as a metafile on an 80 x 25 mask grid
// of a 640 x 350 screen and writes it into the folder; false when one
// could not be written. |margins|: the cells of the grid left out at the
// left, right, bottom and top (a picture of a print list 79 x 12 cells:
// 0, 1, 13, 0).
struct PictureMargins {
  float left = 0, right = 0, bottom = 0, top = 0;
};
bool write_help_pictures(const std::filesystem::path& out,
                         const std::vector<std::pair<std::string, std::function<void()>>>& pictures,
                         PictureMargins margins = {});

// A text at a point and an arrow with its head at (x2, y2), in a picture.
void picture_label(float x, float y, const std::string& text);
void picture_arrow(float x1, float y1, float x2, float y2);

// mkproskein DIR: writes proskein.num, proskein.hlp and the pictures into
// DIR; 0 on success, 1 with a message on standard error.
int mkproskein_main(int argc, char** argv);

}  // namespace section
