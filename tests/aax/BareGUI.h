// A GUI object whose view does nothing, for tests of what its bases do.
#pragma once

#include "AAX_CEffectGUI.h"

class BareGUI : public AAX_CEffectGUI
{
protected:
    void CreateViewContents() override {}
    void CreateViewContainer() override {}
    void DeleteViewContainer() override {}
};
