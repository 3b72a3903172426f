#pragma once
// The actions a button runs when clicked, added and removed by id.

#include "platform/core/CallbackList.h"

namespace engine {

using ClickEvent = CallbackList<>;

}  // namespace engine
