#pragma once
// The maker's logo screen. Its fading logo pictures come with the picture classes.

class Context;

Context* createLogoScreen();
