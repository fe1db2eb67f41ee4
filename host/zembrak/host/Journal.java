package zembrak.host;

import java.io.FileOutputStream;
import java.io.IOException;
import java.io.OutputStream;
import java.nio.charset.StandardCharsets;
import java.nio.file.Path;
import java.util.LinkedHashMap;
import java.util.Map;

/**
 * Where everything goes that a phone would send away or show outside the app: one JSON object a line, new at
 * each start. Any thread.
 */
public final class Journal {
    private static OutputStream out;

    private Journal() {}

    static synchronized void open(Path file) throws IOException {
        out = new FileOutputStream(file.toFile());
    }

    /** {@code params} alternates keys and values. */
    public static void write(String service, String name, Object... params) {
        write(service, name, Json.object(params));
    }

    public static synchronized void write(String service, String name, Map<String, ?> params) {
        if (out == null) return;
        Map<String, Object> entry = new LinkedHashMap<>();
        entry.put("service", service);
        entry.put("name", name);
        entry.put("params", params);
        try {
            out.write((Json.write(entry) + "\n").getBytes(StandardCharsets.UTF_8));
        } catch (IOException e) {
            // A full disk must not take the app down with its journal.
            System.err.println("zembrak: the journal stops here: " + e.getMessage());
            out = null;
        }
    }
}
