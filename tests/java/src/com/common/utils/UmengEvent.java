package com.common.utils;

import java.util.ArrayList;
import java.util.List;

/** The platform side's analytics events, for the JNI harness: each is kept as "id|label|value". */
public final class UmengEvent {
    public static final List<String> events = new ArrayList<>();

    private UmengEvent() {}

    public static int onEvent(String eventId, String label, int value) {
        events.add(eventId + "|" + label + "|" + value);
        return events.size();
    }
}
