#include "textavo/report_source.h"

namespace textavo {

PictureDrawer picture_drawer(const std::string& project_directory) {
  (void)project_directory;
  return {};
}

}  // namespace textavo
