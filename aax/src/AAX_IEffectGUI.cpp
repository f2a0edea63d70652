/*
 * The GUI object is reached through an outer unknown. Its public QueryInterface, AddRef and
 * Release all forward to that outer unknown, while InternalQueryInterface answers the GUI
 * interface id itself and passes every other id, or a null argument, to the base class.
 */
#include "AAX_IEffectGUI.h"

AAX_Result AAX_ACFCALL AAX_IEffectGUI::QueryInterface(const AAX_IID* iid, void** out)
{
    return GetOuterUnknown()->QueryInterface(iid, out);
}

uint32_t AAX_ACFCALL AAX_IEffectGUI::AddRef()
{
    return GetOuterUnknown()->AddRef();
}

uint32_t AAX_ACFCALL AAX_IEffectGUI::Release()
{
    return GetOuterUnknown()->Release();
}

AAX_Result AAX_IEffectGUI::InternalQueryInterface(const AAX_IID* iid, void** out)
{
    if (iid != nullptr && out != nullptr && AAXIIDEquals(*iid, IID_AAX_IACFEffectGUI))
        return AnswerQuery(static_cast<AAX_IACFEffectGUI*>(this), out);

    return CACFUnknown::InternalQueryInterface(iid, out);
}
