// The exports of the load-transfer store in one place.
#pragma once

#include "services/loadtransfer/bind_data.h"
#include "services/loadtransfer/check_tree.h"
#include "services/loadtransfer/load_status.h"
#include "services/loadtransfer/position_names.h"
#include "services/loadtransfer/reaction_data.h"
