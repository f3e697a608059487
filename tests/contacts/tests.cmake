# The device's contact store, its remote-control command and the contact
# chooser, under Wine with the real registry, processes and windows.
set(CONTACT_TEST_SUPPORT contacts/ContactTesting.cpp state/Devctl.cpp)
orlo_add_test(contacts_store_test SOURCES contacts/ContactStoreTest.cpp platform/HostileImages.cpp ${CONTACT_TEST_SUPPORT})
# The chooser is laid out for the screen: run at both densities.
orlo_add_test(contacts_chooser_test SOURCES contacts/ContactChooserTest.cpp contacts/ContactTesting.cpp
              platform/HostileImages.cpp PROFILES qvga vga)
