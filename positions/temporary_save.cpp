#include "positions/temporary_save.h"

#include "platform/host/host.h"

namespace positions {

int Tempsdlg() { return platform::temporary_save_dialog() != 0 ? 1 : 0; }

}  // namespace positions
