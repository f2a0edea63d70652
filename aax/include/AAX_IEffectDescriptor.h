// AAX_IEffectDescriptor: one effect's names, creation procedures, meters, properties and
// processing components, as the plug-in describes them to the host.
#pragma once

#include "AAX.h"

class AAX_IComponentDescriptor;
class AAX_IPropertyMap;

// What a procedure handed to AddProcPtr creates: 0 the effect parameters, 1 the GUI.
typedef uint32_t AAX_CProcPtrID;

class AAX_IEffectDescriptor
{
public:
    virtual ~AAX_IEffectDescriptor() {}

    // Owned by this descriptor, never by the caller.
    virtual AAX_IComponentDescriptor* NewComponentDescriptor() = 0;
    virtual AAX_Result AddComponent(AAX_IComponentDescriptor* componentDescriptor) = 0;
    virtual AAX_Result AddName(const char* name) = 0;
    virtual AAX_Result AddCategory(uint32_t category) = 0;
    virtual AAX_Result EffectDescriptorCall6(int32_t a, int32_t b) = 0;
    virtual AAX_Result AddProcPtr(void* procedure, AAX_CProcPtrID kind) = 0;
    // Owned by this descriptor, never by the caller.
    virtual AAX_IPropertyMap* NewPropertyMap() = 0;
    virtual AAX_Result SetProperties(AAX_IPropertyMap* properties) = 0;
    virtual AAX_Result EffectDescriptorCall9(int32_t a, int32_t b) = 0;
    virtual AAX_Result AddMeterDescription(AAX_CTypeID meterId, const char* name, AAX_IPropertyMap* properties) = 0;
    virtual AAX_Result EffectDescriptorCall11(int32_t a, int32_t b, int32_t c, int32_t d) = 0;
};
