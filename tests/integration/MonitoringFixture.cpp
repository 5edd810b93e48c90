// The monitor tests' fixture (a simulator of its own on 127.0.0.1 with an ephemeral port, the program's device
// object and monitoring control) is built into this program too, rather than written twice.
#include "../monitoring/MonitoringTestSupport.cpp"
