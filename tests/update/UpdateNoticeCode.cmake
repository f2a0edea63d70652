# The plug-in's code as the AAX build carries it (processor, editor and update notice), with its
# own copy of the JUCE modules it needs, for the notice's tests.
function(velmora_update_notice_test_code target)
    get_target_property(plugin_sources Velmora SOURCES)
    list(FILTER plugin_sources INCLUDE REGEX "^${PROJECT_SOURCE_DIR}/(processor|editor)/")
    add_library(${target} STATIC ${plugin_sources})
    target_include_directories(${target} PUBLIC
        ${PROJECT_SOURCE_DIR}/processor
        ${PROJECT_SOURCE_DIR}/editor)
    target_link_libraries(${target}
        PRIVATE
            juce::juce_audio_processors
            juce::juce_gui_extra
            velmora_juce_settings
        PUBLIC
            VelmoraBinaryData
            juce::juce_recommended_config_flags
            juce::juce_recommended_warning_flags)
    # The plug-in's identity, without the wrapper formats: no wrapper is built here.
    get_target_property(plugin_identity Velmora COMPILE_DEFINITIONS)
    list(FILTER plugin_identity INCLUDE REGEX "^JucePlugin_")
    list(FILTER plugin_identity EXCLUDE REGEX "^JucePlugin_Build_")
    target_compile_definitions(${target} PUBLIC
        ${plugin_identity}
        JUCE_STANDALONE_APPLICATION=0
        JUCE_MODAL_LOOPS_PERMITTED=1)
    velmora_add_update_notice(${target} WITHOUT_SERVER_ADDRESS)
endfunction()
