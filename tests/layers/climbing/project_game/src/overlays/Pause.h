#pragma once
// An overlay over the menus.
