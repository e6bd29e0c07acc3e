// Built without the general services.
#include "probe_services.h"

int probe_services_box() { return -1; }
