// A yes/no box through the general services: 1 yes, 0 no, -1 when the probe
// is built without them.
#pragma once

int probe_services_box();
