// Ids of the ACF interfaces, classes and features that the library offers or asks the host for.
#pragma once

#include "AAX.h"

// Each id is made from its text form by AAXIIDFromText while compiling, since every constant here
// is constexpr.
inline constexpr AAX_IID IID_IACFUnknown = AAXIIDFromText("{00000000-0000-0000-C000-000000000046}");

// The effect-parameters object answers all four alike; the first is the one the GUI asks the host for.
inline constexpr AAX_IID IID_AAX_IACFEffectParameters = AAXIIDFromText("{964E333D-334C-533F-C2C7-3834C3C23E3E}");
// AAX_IEffectParameters derives from AAX_IACFEffectParameters_V4, so the V4 id names the interface
// the class implements.
inline constexpr AAX_IID IID_AAX_IACFEffectParameters_V2 = AAXIIDFromText("{F1F47D06-308F-4CC5-9C7C-50A83F8AB813}");
inline constexpr AAX_IID IID_AAX_IACFEffectParameters_V3 = AAXIIDFromText("{D2540E9D-9163-42BB-A6FD-81E10EA32498}");
inline constexpr AAX_IID IID_AAX_IACFEffectParameters_V4 = AAXIIDFromText("{2E485536-31A3-4697-9C16-E59BF6B28A41}");

// The interface AAX_IEffectGUI implements through AAX_IACFEffectGUI.
inline constexpr AAX_IID IID_AAX_IACFEffectGUI = AAXIIDFromText("{964E323D-424C-5E1A-2227-282423222E1E}");

// AAX_VCollection makes the host collection through hostObject's component factory.
inline constexpr AAX_IID IID_IACFComponentFactory = AAXIIDFromText("{382B6A96-7FD0-11D6-BCFE-00306542A024}");

inline constexpr AAX_IID IID_AAX_IACFController = AAXIIDFromText("{9D5E3E3D-52DC-5EFB-2018-DE1DE2E63F4E}");
inline constexpr AAX_IID IID_AAX_IACFController_V2 = AAXIIDFromText("{4C59AA0E-D7C0-4205-8B6C-32468D42D202}");
inline constexpr AAX_IID IID_AAX_IACFController_V3 = AAXIIDFromText("{DD6F168C-DA86-44F8-B864-D6CD221926E7}");
// When the host has no page-table controller, AAX_IController's RequestPageTable3 to 6 answer
// null.
inline constexpr AAX_IID IID_AAX_IACFPageTableController = AAXIIDFromText("{2E9D35FB-BACC-4B2C-B5D7-C6E851F569BD}");
inline constexpr AAX_IID IID_AAX_IACFPageTableController_V2 = AAXIIDFromText("{06C6B83E-9D87-4938-8A38-F8E45B10A24A}");
inline constexpr AAX_IID IID_AAX_IACFPageTable = AAXIIDFromText("{33C9E5BE-1CE3-4085-91A7-09D6F8EE4B64}");
// A class id, naming an object to create, where the IIDs name interfaces queried on an object.
inline constexpr AAX_IID CLSID_AAX_PageTable = AAXIIDFromText("{DBC22879-A24E-4AC6-9721-938B72D8E81B}");

// The host interface that AAX_VAutomationDelegate holds and forwards to.
inline constexpr AAX_IID IID_AAX_IACFAutomationDelegate = AAXIIDFromText("{9D5E3D3D-42DC-5EFA-2217-EEE2E8E53E2E}");
inline constexpr AAX_IID IID_AAX_IACFTransport = AAXIIDFromText("{5CEE4EF4-6337-4359-B63B-FE58DC36543A}");
inline constexpr AAX_IID IID_AAX_IACFTransport_V2 = AAXIIDFromText("{203CBD9F-982C-4FE6-A827-07480257AEC3}");

// The host services through which AAXTrace sends its messages.
inline constexpr AAX_IID CLSID_AAX_HostServices = AAXIIDFromText("{88882C2D-EBBC-42EF-C0AB-8981B0BD0CCA}");
inline constexpr AAX_IID IID_AAX_IACFHostServices = AAXIIDFromText("{96D42C2D-EBBC-41EF-B0AB-9991A0ED0CCA}");
inline constexpr AAX_IID IID_AAX_IACFHostServices_V2 = AAXIIDFromText("{A207EE9E-B442-11E4-A71E-12E3F512A338}");
// The interface behind the AAX_IFeatureInfo that AcquireFeatureProperties hands out.
inline constexpr AAX_IID IID_AAX_IACFFeatureInfo = AAXIIDFromText("{24545609-A7C4-44D4-ABB8-CF13EA9D0BDF}");

// AAX_IPropertyMap::GetHostInterface returns the host map as the newest of these versions it
// holds.
inline constexpr AAX_IID CLSID_AAX_PropertyMap = AAXIIDFromText("{A587AD3D-D53C-4ADC-D0DD-D9D12DDDDCDA}");
inline constexpr AAX_IID IID_AAX_IACFPropertyMap = AAXIIDFromText("{96EE2C2D-EECC-5EFF-E2D7-E849E3E2EEEE}");
inline constexpr AAX_IID IID_AAX_IACFPropertyMap_V2 = AAXIIDFromText("{7177DF80-7C9C-11E2-B92A-0800200C9A66}");
inline constexpr AAX_IID IID_AAX_IACFPropertyMap_V3 = AAXIIDFromText("{6D4AB208-D34B-4368-B4F1-58BC243F45C9}");
inline constexpr AAX_IID IID_AAX_IACFDescriptionHost = AAXIIDFromText("{E5BC71DF-4C1F-4CC4-814A-5A7DD0E70EF5}");

// Features the plug-in asks the host about.
inline constexpr AAX_Feature_UID AAXATTR_ClientFeature_StemFormat = AAXIIDFromText("{729DD3E6-D3DC-484C-9169-F064A012601D}");

// The host window interface that AAX_IViewContainer presents to the GUI.
inline constexpr AAX_IID IID_AAX_IACFViewContainer = AAXIIDFromText("{22DA0BBC-D550-4D5E-8CC6-734483B8837F}");
inline constexpr AAX_IID IID_AAX_IACFViewContainer_V2 = AAXIIDFromText("{9143A0BE-7A79-4D02-AE25-AADBA76A50B2}");
