// The monitor tests' fixture (a simulator of its own on port 7000 of a loopback address, the program's device
// object and monitoring control) is built into this program too, rather than written twice.
#include "../monitor/MonitoringTestSupport.cpp"
