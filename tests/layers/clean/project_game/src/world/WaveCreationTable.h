#pragma once
// The wave table stays on the ground floor.
