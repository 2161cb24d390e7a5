#pragma once

// Qt objects made from the resources the program handed to the application.

#include <QAction>
#include <QIcon>
#include <QMenuBar>
#include <QPointer>
#include <functional>
#include <map>
#include <string_view>

#include "platform/resources.h"

QIcon LoadIcon(const TResourceSet& resources, std::string_view name);

// The command items of a menu bar, by command id.
using TMenuActions = std::multimap<unsigned, QPointer<QAction>>;

// Fills a menu bar from a menu template; a top-level item whose text starts with the
// character 8 goes to the right end of the bar. Each command calls onCommand with its id. A
// check item keeps its mark when chosen: the program sets it. Returns the command items.
TMenuActions BuildMenuBar(QMenuBar& bar, const TResourceSet& resources, std::string_view name,
                          std::function<void(unsigned)> onCommand);
