/*
 * Holds the two shared COzmSFPMgr objects, each created at its first request.
 */
#include "framework/OzmSFPMgr.h"

COzmSFPMgr *COzmSFPMgr::GetInstance()
{
    static COzmSFPMgr instance;
    return &instance;
}

COzmSFPMgr *COzmSFPMgr::GetFloatConverterInstance()
{
    static COzmSFPMgr instance;
    return &instance;
}
