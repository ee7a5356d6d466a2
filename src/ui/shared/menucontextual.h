#pragma once

class QAbstractScrollArea;
class QMenu;

// Makes AMenu the context menu of AVista: it pops up where the operator asks for it, and its
// shortcuts work while the focus is in AVista and only there, so that a key (Ctrl+C) may mean
// one thing in a list and another in the grid beside it.
void EnlazarMenuContextual(QAbstractScrollArea& AVista, QMenu& AMenu);
