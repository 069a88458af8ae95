#pragma once

#include "../../story/Chapter.hpp"
#include "core/display/View.hpp"
