// The exports of the general-services library in one place.
#pragma once

#include "services/general/file_services.h"
#include "services/general/message_host.h"
#include "services/general/messages.h"
#include "services/general/position_lock.h"
#include "services/general/program_start.h"
#include "services/general/program_table.h"
