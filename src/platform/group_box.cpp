/*
 * A plain control that adds no behaviour to TControl.
 */
#include "group_box.h"

TGroupBox::TGroupBox(TWindow* parent, int id) : TControl(parent, id) {}

TGroupBox::~TGroupBox() = default;
