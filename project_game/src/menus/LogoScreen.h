#pragma once
// The maker's logo screen: three and a half seconds of black with the logo
// ("kolvenorstudios:0") fading in and out in its middle.

class Context;

// The logo skin must be registered (fatal otherwise).
Context* createLogoScreen();
