package com.google.android.gms.ads;

import android.os.Bundle;
import java.util.ArrayList;
import java.util.List;

// Stand-in: what a load carries, as the journal writes it.
public final class AdRequest {
    private final String description;

    private AdRequest(String description) {
        this.description = description;
    }

    @Override
    public String toString() {
        return description;
    }

    public static final class Builder {
        private final List<String> parts = new ArrayList<>();

        public Builder addTestDevice(String device) {
            parts.add("device=" + device);
            return this;
        }

        public Builder addKeyword(String keyword) {
            parts.add("keyword=" + keyword);
            return this;
        }

        public Builder tagForChildDirectedTreatment(boolean childDirected) {
            parts.add("childDirected=" + childDirected);
            return this;
        }

        public Builder addNetworkExtrasBundle(Class<?> adapter, Bundle extras) {
            parts.add(adapter.getSimpleName() + extras);
            return this;
        }

        public AdRequest build() {
            return new AdRequest(String.join(" ", parts));
        }
    }
}
