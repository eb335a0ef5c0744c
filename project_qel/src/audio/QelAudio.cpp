#include "audio/QelAudio.h"

QEL_REGISTER_CLASS(QelAudio, QelAudio, QEL_NO_FACTORY);

QelAudio::QelAudio() = default;
QelAudio::~QelAudio() = default;

void QelAudio::onQELmodeChange(QelMode, QelMode) {}

void QelAudio::update(uint32_t) {}
