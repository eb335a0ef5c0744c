/*
 * Starts with no view current; the destructor does no work of its own.
 */
#include "gfx/ScreenView.h"

ScreenView* ScreenView::current = nullptr;

ScreenView::~ScreenView() = default;
