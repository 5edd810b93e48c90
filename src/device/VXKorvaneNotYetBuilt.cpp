// CVXKorvane: operations of the channel initialisation, card commands, bus load, device-side schedulers, periodic
// transmission, trigger report and LIN emulation. Their behaviour is not built yet: until it is, each answers
// 26 (not supported) and sends nothing, so a caller sees a refused operation rather than a false success.
#include "device/VXKorvane.h"

uint32_t CVXKorvane::InitChannel(uint32_t, uint32_t, ChannelInitParams *, uint32_t, uint32_t *)
{
    return VX_NOT_SUPPORTED;
}
uint32_t CVXKorvane::SetChannelFilterMode(uint32_t, uint32_t) { return VX_NOT_SUPPORTED; }
uint32_t CVXKorvane::ResetTimerSlots() { return VX_NOT_SUPPORTED; }
uint32_t CVXKorvane::StartBlm(uint8_t) { return VX_NOT_SUPPORTED; }
uint32_t CVXKorvane::RequestBlmReport(int32_t) { return VX_NOT_SUPPORTED; }
uint32_t CVXKorvane::CardIoctl11220002(uint8_t, uint8_t) { return VX_NOT_SUPPORTED; }
uint32_t CVXKorvane::CardIoctl11220001(uint8_t) { return VX_NOT_SUPPORTED; }
uint32_t CVXKorvane::CardCommand06(uint8_t) { return VX_NOT_SUPPORTED; }
uint32_t CVXKorvane::CardIoctl11200005(uint8_t) { return VX_NOT_SUPPORTED; }
uint32_t CVXKorvane::CardIoctl11200003(uint8_t) { return VX_NOT_SUPPORTED; }
uint32_t CVXKorvane::CardIoctl11200009(uint8_t) { return VX_NOT_SUPPORTED; }
uint32_t CVXKorvane::CardIoctl11100016(uint8_t) { return VX_NOT_SUPPORTED; }
uint32_t CVXKorvane::CardIoctl11250010(uint8_t) { return VX_NOT_SUPPORTED; }
uint32_t CVXKorvane::CardIoctl11100017(uint8_t, uint8_t) { return VX_NOT_SUPPORTED; }
uint32_t CVXKorvane::CardIoctl11200002(uint8_t, uint8_t, uint8_t) { return VX_NOT_SUPPORTED; }
uint32_t CVXKorvane::CardIoctl11100020(uint8_t, int32_t, uint32_t) { return VX_NOT_SUPPORTED; }
uint32_t CVXKorvane::CardIoctl11800009(uint8_t) { return VX_NOT_SUPPORTED; }
uint32_t CVXKorvane::CardIoctl11900005Set(uint8_t, uint8_t, uint8_t) { return VX_NOT_SUPPORTED; }
uint32_t CVXKorvane::CardIoctl11900005Clear(uint8_t) { return VX_NOT_SUPPORTED; }
uint32_t CVXKorvane::CardIoctl11400002(uint8_t) { return VX_NOT_SUPPORTED; }
uint32_t CVXKorvane::SendRawCommand(uint8_t, uint8_t, uint32_t, const uint8_t *, uint8_t) { return VX_NOT_SUPPORTED; }
uint32_t CVXKorvane::SendLinFrameUpdate(uint32_t, uint32_t, uint32_t, uint8_t *) { return VX_NOT_SUPPORTED; }
