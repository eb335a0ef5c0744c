#include "net/QelNetwork.h"

QEL_REGISTER_CLASS(QelNetwork, QelNetwork, QEL_NO_FACTORY);

QelNetwork::QelNetwork() = default;
QelNetwork::~QelNetwork() = default;
