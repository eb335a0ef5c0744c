#pragma once
// The maker's logo screen: three and a half seconds of black with the logo
// ("kolvenorstudios:0") fading in and out in its middle; with a channel logo
// ("channelLogo" with skins) the two stand 300 units apart about the centre.

class Context;

// The logo skin must be registered (fatal otherwise).
Context* createLogoScreen();
