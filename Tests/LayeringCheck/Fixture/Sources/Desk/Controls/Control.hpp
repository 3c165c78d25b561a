#pragma once

#include "Top/Top.hpp"

#include <QWidget>
