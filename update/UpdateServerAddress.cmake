# Checks the address of the server that lists the current versions: HTTPS only, a host name or
# IPv4 address and an optional port, nothing after it (the list's path is fixed in the code).
# Also runs as a script, for the tests: cmake -DADDRESS=... -P UpdateServerAddress.cmake

function(velmora_check_update_server address out_error)
    set(error "")
    if(address MATCHES "^[Hh][Tt][Tt][Pp]://")
        set(error "'${address}' is a plain-HTTP address; the version list must come over HTTPS")
    elseif(NOT address MATCHES "^https://([A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?\\.)*[A-Za-z0-9]([A-Za-z0-9-]*[A-Za-z0-9])?(:([0-9]+))?$")
        set(error "'${address}' is not of the form https://host or https://host:port")
    elseif(NOT CMAKE_MATCH_5 STREQUAL "" AND (CMAKE_MATCH_5 LESS 1 OR CMAKE_MATCH_5 GREATER 65535))
        set(error "'${address}' has a port outside 1 to 65535")
    endif()
    set(${out_error} "${error}" PARENT_SCOPE)
endfunction()

if(CMAKE_SCRIPT_MODE_FILE STREQUAL CMAKE_CURRENT_LIST_FILE)
    velmora_check_update_server("${ADDRESS}" error)
    if(error)
        message(FATAL_ERROR "${error}")
    endif()
endif()
