#pragma once
// A movement class on the ground floor.
