#pragma once

// Qt objects made from the resources the program handed to the application.

#include <QIcon>
#include <QMenuBar>
#include <functional>
#include <string_view>

#include "platform/resources.h"

QIcon LoadIcon(const TResourceSet& resources, std::string_view name);

// Fills a menu bar from a menu template; a top-level item whose text starts with the
// character 8 goes to the right end of the bar. Each command calls onCommand with its id.
void BuildMenuBar(QMenuBar& bar, const TResourceSet& resources, std::string_view name,
                  std::function<void(unsigned)> onCommand);
