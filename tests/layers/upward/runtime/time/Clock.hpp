#pragma once

#include "core/display/View.hpp"
